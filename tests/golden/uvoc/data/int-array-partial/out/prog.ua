; data section
p	a
dI	1
dI	2
dC	dup 12
; external definition
;
; prog.u
;
; code section
