; &0 134-136, ent 137-139, mst 140, lao 141-145, cspI 146
l	&0
dC	'%q',0
p	main
	ent	0
	mst
	lao	&0
	cspI	printf
	retI
