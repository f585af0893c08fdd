; data section
p	s
dC	'abc',0
p	n
dI	4
; external definition
;
; prog.u
;
; code section
