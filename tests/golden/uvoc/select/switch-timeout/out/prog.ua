; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; p = 0
;
	ent	0
	lodA	0
	ujp	@2
	ldcA	0
l	@4
	purI
; Line 5
	lodA	0
	incA	1
	strA	0
	purA
	ujp	@3
l	@2
	ujp	@4
l	@3
l	@1
	retV
;
