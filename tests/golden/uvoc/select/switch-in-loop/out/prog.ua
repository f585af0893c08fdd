; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; a = 0
;
	ent	0
l	@2
	lodI	0
	fjp	@3
	lodI	0
	ujp	@4
; Line 5
	lodI	0
	decI	1
	strI	0
	purI
	ujp	@2
	ujp	@5
	ujp	@5
l	@4
	purI
l	@5
	ujp	@2
l	@3
l	@1
	retV
;
