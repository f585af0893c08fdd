; data section
p	x
dI	0
p	y
dI	5
; external definition
;
; prog.u
;
; code section
