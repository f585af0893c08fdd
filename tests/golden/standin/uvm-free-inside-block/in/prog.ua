; free(malloc(8) + 4): an address inside a block.
; ent 134-136, mst 137, mst 138, ldcI 139-143, cspA 144-146, incA 147-151,
; cspV 152
p	main
	ent	0
	mst
	mst
	ldcI	8
	cspA	malloc
	incA	4
	cspV	free
	ldcI	0
	retI
