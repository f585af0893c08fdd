; printf("%s", 3000000): the string's address lies past the end of memory.
; &0 134-136, ent 137-139, mst 140, ldcA 141-145, lao 146-150, cspI 151
l	&0
dC	'%s',0
p	main
	ent	0
	mst
	ldcA	3000000
	lao	&0
	cspI	printf
	retI
