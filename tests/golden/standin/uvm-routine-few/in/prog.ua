; strcpy with one argument: it needs two.
; ent 134-136, mst 137, ldcA 138-142, cspA 143
p	main
	ent	0
	mst
	ldcA	1000
	cspA	strcpy
	retI
