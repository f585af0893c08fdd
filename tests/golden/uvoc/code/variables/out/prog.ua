; data section
l	&0
dI	0
l	&4
dC	dup 12
p	buf
dC	dup 8
p	g
dI	0
; external definition
e	ef
;
; prog.u
;
; code section
l	sf
;
;
	ent	0
	ldcI	1
	retI
l	@1
	retI
;
p	main
;
; d = -2
; st = -12
; q = -16
; fp = -20
; c = -24
;
	ent	24
; Line 19
	lda	-16
	lao	&0
	stoA
	purA
; Line 20
	lao	&0
	ldoI	&4+4
	stoI
	purI
; Line 21
	lda	-24
	ldoC	buf+2
	stoC
	purC
; Line 22
	lda	-16
	lao	buf
	stoA
	purA
; Line 23
	lda	-20
	ldca	sf
	stoA
	purA
; Line 24
	lda	-20
	ldca	ef
	stoA
	purA
; Line 25
	lda	-6
	ldcI	5
	stoI
	purI
; Line 26
	lao	g
	lodI	-6
	stoI
	purI
; Line 27
	lda	-24
	lodC	-7
	stoC
	purC
; Line 28
	lda	-2
	lodC	-24
	stoC
	purC
; Line 29
	ldoI	g
	ldoI	&0
	add
	sroI	g
	purI
; Line 30
	lao	buf+3
	lodC	-24
	stoC
	purC
; Line 31
	ldoI	&4+8
	incI	1
	sroI	&4+8
	purI
; Line 32
	lao	g
	mst
	lodA	-20
	cuiI
	stoI
	purI
l	@2
	retV
;
