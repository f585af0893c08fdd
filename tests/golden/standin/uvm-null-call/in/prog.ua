; mst 137, ldcA 138-142, cuiI 143
p	main
	ent	0
	mst
	ldcA	0
	cuiI
	retI
