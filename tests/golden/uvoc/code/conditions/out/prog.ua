; data section
; external definition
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
	lodI	-4
	lodI	-8
	lesI
	fjp	@2
; Line 7
	lda	-4
	ldcI	1
	stoI
	purI
l	@2
	lodA	-12
	ldcA	0
	neqA
	fjp	@4
; Line 8
	lda	-4
	ldcI	2
	stoI
	purI
l	@4
	lodA	-12
	ldcA	0
	equA
	fjp	@6
; Line 9
	lda	-4
	ldcI	3
	stoI
	purI
l	@6
	lodC	-16
	ordC
	fjp	@8
; Line 10
	lda	-4
	ldcI	4
	stoI
	purI
l	@8
	lodI	-4
	ldcI	0
	equI
	fjp	@10
; Line 11
	lda	-4
	ldcI	5
	stoI
	purI
l	@10
	lodI	-4
	fjp	@12
	lodI	-8
	fjp	@12
; Line 12
	lda	-4
	ldcI	6
	stoI
	purI
l	@12
	lodI	-4
	tjp	@16
	lodI	-8
	fjp	@14
l	@16
; Line 13
	lda	-4
	ldcI	7
	stoI
	purI
l	@14
	lodI	-4
	fjp	@20
	lodI	-8
	tjp	@19
l	@20
	lodC	-16
	ordC
	fjp	@17
l	@19
; Line 14
	lda	-4
	ldcI	8
	stoI
	purI
l	@17
l	@21
; Line 15
	lda	-4
	ldcI	9
	stoI
	purI
	lodI	-4
	tjp	@21
	lodI	-8
	tjp	@21
l	@22
l	@1
	retV
;
