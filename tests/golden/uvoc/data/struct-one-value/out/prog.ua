; data section
p	v
dI	7
dC	dup 3
; external definition
;
; prog.u
;
; code section
