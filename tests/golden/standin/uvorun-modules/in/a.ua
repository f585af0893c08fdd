; main refers to a function and a datum of b.ua and to a function of c.o
l	&0
dC	'%d',10,0
e	add3
e	shared
e	seven
p	main
	ent	0
	mst
	mst
	ldcI	3
	ldcI	2
	ldcI	1
	cupI	add3
	lao	&0
	cspI	printf
	purI
	ldcI	5
	sroI	shared
	purI
	mst
	mst
	cupI	seven
	lao	&0
	cspI	printf
	purI
	mst
	ldoI	shared
	lao	&0
	cspI	printf
	purI
	ldcI	0
	retI
