; data section
; external definition
;
; prog.u
;
; code section
p	g
;
;
	ent	0
l	@2
	ujp	@3
	ldcI	0
l	@5
	purI
	ujp	@4
l	@3
	mst
	ldcA	0
	ldcI	1
	cupI	recvl
	ujp	@5
l	@4
l	@1
	retV
;
