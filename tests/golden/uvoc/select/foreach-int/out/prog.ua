; data section
l	&0
dI	3
dI	2
dI	1
l	&12
dI	3
; external definition
;
; prog.u
;
; code section
p	f
;
; x = -4
; y = -8
;
	ent	8
; Line 5
	lda	-8
	ldcI	0
	stoI
	purI
	lao	&12
	ldcI	3
	stoI
	purI
l	@2
	ldoI	&12
	decI	1
	sroI	&12
	ldcI	0
	geqI
	fjp	@3
	lda	-4
	lao	&0
	ldoI	&12
	inxI	4
	stoI
	purI
; Line 7
	lda	-8
	lodI	-8
	lodI	-4
	add
	stoI
	purI
	ujp	@2
l	@3
l	@1
	retV
;
