; p = malloc(8); free(p); free(p);
; ent 134-136, mst 137, ldcI 138-142, cspA 143-145, strA 146-148, purA 149,
; mst 150, lodA 151-153, cspV 154-156, mst 157, lodA 158-160, cspV 161
p	main
	ent	4
	mst
	ldcI	8
	cspA	malloc
	strA	-4
	purA
	mst
	lodA	-4
	cspV	free
	mst
	lodA	-4
	cspV	free
	ldcI	0
	retI
