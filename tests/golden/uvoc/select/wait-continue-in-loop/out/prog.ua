; data section
; external definition
;
; prog.u
;
; code section
p	f
;
; n = 0
; p = 4
;
	ent	0
l	@2
	lodI	0
	fjp	@3
l	@4
	ujp	@5
	ldcI	0
l	@7
	purI
	ujp	@4
	ujp	@6
l	@5
	mst
	ldcA	0
	lodA	4
	lodI	0
	cupI	recvl
	tstI	1
	tjp	@7
	purI
l	@6
; Line 9
	lodI	0
	decI	1
	strI	0
	purI
	ujp	@2
l	@3
l	@1
	retV
;
