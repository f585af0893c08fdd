; Copies its input to its output, then prints the count and leaves with
; exit(3).
l	&0
dC	'%d chars',10,0
p	main
;
; count = -4
; c = -8
;
	ent	8
l	@1
	mst
	cspI	getchar
	strI	-8
	ldcI	-1
	equI
	tjp	@2
	mst
	lodI	-8
	cspI	putchar
	purI
	lodI	-4
	incI	1
	strI	-4
	purI
	ujp	@1
l	@2
	mst
	lodI	-4
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	3
	cspV	exit
	ldcI	0
	retI
