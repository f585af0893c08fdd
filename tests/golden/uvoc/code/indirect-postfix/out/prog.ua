; data section
p	a
dC	dup 16
; external definition
;
; prog.u
;
; code section
p	main
;
; i = -4
; x = -8
;
	ent	8
; Line 6
	lda	-8
	lao	a
	lodI	-4
	dupI
	incI	1
	strI	-4
	purI
	ixa	4
	indA	0
	indI	0
	lao	a
	lodI	-4
	dupI
	incI	1
	strI	-4
	purI
	ixa	4
	indA	0
	dupA
	indI	0
	incI	1
	stoI
	purI
	stoI
	purI
; Line 7
	lao	a
	lodI	-4
	dupI
	incI	1
	strI	-4
	purI
	ixa	4
	indA	0
	dupA
	indI	0
	incI	1
	stoI
	purI
l	@1
	retV
;
