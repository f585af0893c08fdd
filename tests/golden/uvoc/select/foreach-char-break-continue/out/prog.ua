; data section
l	&0
dC	99
dC	98
dC	97
l	&3
dI	3
; external definition
;
; prog.u
;
; code section
p	f
;
; c = -4
; n = -8
;
	ent	8
; Line 5
	lda	-8
	ldcI	0
	stoI
	purI
	lao	&3
	ldcI	3
	stoI
	purI
l	@2
	ldoI	&3
	decI	1
	sroI	&3
	ldcI	0
	geqI
	fjp	@3
	lda	-4
	lao	&0
	ldoI	&3
	inxC	1
	stoC
	purC
	lodC	-4
	ordC
	ldcI	98
	equI
	fjp	@4
	ujp	@2
l	@4
	lodC	-4
	ordC
	lodI	-8
	equI
	fjp	@6
	ujp	@3
l	@6
; Line 11
	lodI	-8
	incI	1
	strI	-8
	purI
	ujp	@2
l	@3
l	@1
	retV
;
