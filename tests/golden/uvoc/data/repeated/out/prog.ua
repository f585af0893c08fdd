; data section
p	r
dI	0
p	r
dI	0
; external definition
;
; prog.u
;
; code section
