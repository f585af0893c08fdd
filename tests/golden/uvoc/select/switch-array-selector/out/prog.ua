; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; p = 0
; buf = -4
;
	ent	4
	lda	-4
	ujp	@2
	ldcA	0
l	@4
	purA
; Line 6
	lodA	0
	incA	1
	strA	0
	purA
	ujp	@3
l	@2
	dupA
	lodA	0
	equA
	tjp	@4
	purA
l	@3
l	@1
	retV
;
