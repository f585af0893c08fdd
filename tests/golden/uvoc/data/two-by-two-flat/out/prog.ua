; data section
p	m
dI	1
dI	2
dI	3
dI	4
p	z
dI	0
; external definition
;
; prog.u
;
; code section
