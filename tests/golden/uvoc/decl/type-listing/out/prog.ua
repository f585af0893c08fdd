; data section
p	name
dA	0
; external definition
;
; prog.u
;
; code section
