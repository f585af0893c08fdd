; data section
p	names
dC	'ab',0
dC	dup 1
dC	'cde',0
p	z
dI	0
; external definition
;
; prog.u
;
; code section
