; data section
; external definition
e	f
e	g
;
; prog.u
;
; code section
p	main
;
; x = -4
; y = -8
; p = -12
; c = -16
;
	ent	16
; Line 10
	lodI	-4
	incI	1
	strI	-4
	purI
; Line 11
	lda	-8
	lodI	-4
	dupI
	incI	1
	strI	-4
	purI
	stoI
	purI
; Line 12
	lodI	-4
	incI	2
	strI	-4
	purI
; Line 13
	lodI	-4
	lodI	-8
	mul
	strI	-4
	purI
; Line 14
	lodA	-12
	incA	12
	strA	-12
	purA
; Line 15
	lodA	-12
	lodI	-4
	ngi
	ixa	4
	strA	-12
	purA
; Line 16
	lodA	-12
	ldcI	0
	stoI
	purI
; Line 17
	mst
	ldcI	1
	lodI	-4
	cupI	f
	purI
; Line 18
	mst
	cupV	g
; Line 19
	lda	-16
	lodC	-16
	ordC
	ldcI	1
	add
	chrI
	stoC
	purC
; Line 20
	lda	-4
	lodI	-8
	ldcI	0
	equI
	stoI
	purI
	ldcI	0
	retI
l	@1
	retI
;
