; data section
p	x
dI	1
l	&7
dC	'ab',0
p	p
dC	dup 5
; external definition
;
; prog.u
;
; code section
