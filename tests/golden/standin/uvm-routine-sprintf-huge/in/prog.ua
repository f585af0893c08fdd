; sprintf(1000, "%s%s", p, p) with p a string of 999999 bytes: a text
; longer than memory stops the run while it is being made.
; &0 134-138; ent 139-141; mst 142, ldcI 143-147, cspA 148-150,
; strA 151-153, purA 154; mst 155, ldcI 156-160, ldcI 161-165, lodA 166-168,
; cspA 169-171, purA 172; mst 173, lodA 174-176, lodA 177-179, lao 180-184,
; ldcA 185-189, cspI 190
l	&0
dC	'%s%s',0
p	main
	ent	4
	mst
	ldcI	1000000
	cspA	malloc
	strA	-4
	purA
	mst
	ldcI	999999
	ldcI	120
	lodA	-4
	cspA	memset
	purA
	mst
	lodA	-4
	lodA	-4
	lao	&0
	ldcA	1000
	cspI	sprintf
	retI
