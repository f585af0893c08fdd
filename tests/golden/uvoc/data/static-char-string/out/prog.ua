; data section
l	&4
dC	'abc',0
dC	dup 6
l	&14
dI	0
; external definition
;
; prog.u
;
; code section
