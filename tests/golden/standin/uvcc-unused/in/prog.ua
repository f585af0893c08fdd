; data section
l	&0
dC	'hi',10,0
p	buf
dI	-2
; external definition
e	ext
;
; prog.u
;
; code section
p	main
;
;
	ent	4
	lao	&0+1
	ldoI	buf+4
	ldoI	ext
	ujp	@3
l	@3
	ldcI	-2
	cupI	helper
	retV
l	helper
	retV
