; &0 134-137, ent 138-140, mst 141, lao 142-146, cspI 147
l	&0
dC	'%d',10,0
p	main
	ent	0
	mst
	lao	&0
	cspI	printf
	retI
