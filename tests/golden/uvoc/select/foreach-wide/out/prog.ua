; data section
l	&0
dI	-1
dI	4464
dI	0
dI	25536
dI	-25536
l	&20
dI	5
l	&24
dI	7
l	&28
dI	1
; external definition
;
; prog.u
;
; code section
p	f
;
; x = -4
;
	ent	4
	lao	&20
	ldcI	5
	stoI
	purI
l	@2
	ldoI	&20
	decI	1
	sroI	&20
	ldcI	0
	geqI
	fjp	@3
	lda	-4
	lao	&0
	ldoI	&20
	inxI	4
	stoI
	purI
; Line 5
	lodI	-4
	purI
	ujp	@2
l	@3
	lao	&28
	ldcI	1
	stoI
	purI
l	@4
	ldoI	&28
	decI	1
	sroI	&28
	ldcI	0
	geqI
	fjp	@5
	lda	-4
	lao	&24
	ldoI	&28
	inxI	4
	stoI
	purI
; Line 7
	lodI	-4
	purI
	ujp	@4
l	@5
l	@1
	retV
;
