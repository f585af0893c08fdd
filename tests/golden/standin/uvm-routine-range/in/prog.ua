; memset(1245180, 0, 8): the area starts inside memory and ends past it.
; ent 134-136, mst 137, ldcI 138-142, ldcI 143-147, ldcA 148-152, cspA 153
p	main
	ent	0
	mst
	ldcI	8
	ldcI	0
	ldcA	1245180
	cspA	memset
	retI
