; data section
p	y
dI	0
p	line
dI	0
p	v
dC	dup 4
; external definition
;
; prog.u
;
; code section
p	main
;
;
	ent	0
; Line 40
	lao	y
	ldcI	1
	stoI
	purI
; Line 43
	lao	v
	ldcI	2
	stoI
	purI
	ujp	@2
l	@2
	ldoI	y
	retI
l	@1
	retI
;
