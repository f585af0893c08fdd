; data section
l	&9
dI	7
dI	3
dI	0
l	&21
dI	3
l	&0
dC	'ab',0
l	&3
dC	'cde',0
l	&7
dC	'f',0
; external definition
;
; prog.u
;
; code section
p	f
;
; p = -4
;
	ent	4
	lao	&21
	ldcI	3
	stoI
	purI
l	@2
	ldoI	&21
	decI	1
	sroI	&21
	ldcI	0
	geqI
	fjp	@3
	lda	-4
	lao	&0
	lao	&9
	ldoI	&21
	inxI	4
	ixa	1
	stoA
	purA
; Line 5
	lodA	-4
	incA	1
	strA	-4
	purA
	ujp	@2
l	@3
l	@1
	retV
;
