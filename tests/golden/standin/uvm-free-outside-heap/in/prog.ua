; free(1000): the heap starts at 196608.
; ent 134-136, mst 137, ldcA 138-142, cspV 143
p	main
	ent	0
	mst
	ldcA	1000
	cspV	free
	ldcI	0
	retI
