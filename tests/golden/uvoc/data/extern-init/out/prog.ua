; data section
p	b
dI	2
; external definition
;
; prog.u
;
; code section
