; ent 134-136, mst 137, ldcA 138-142, ldcI 143-147, cspI 148
p	main
	ent	0
	mst
	ldcA	0
	ldcI	5
	cspI	recvl
	retI
