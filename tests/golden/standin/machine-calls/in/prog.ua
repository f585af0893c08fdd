; Calls: the first argument lies at frame offset 0, the next at 4 and so on;
; locals lie below 0 as ent reserves them.
l	&0
dC	'%d',10,0
p	g_value
dI	0
; f(a, b, c) = a * 100 + b * 10 + c
p	f
	ent	0
	lodI	0
	ldcI	100
	mul
	lodI	4
	ldcI	10
	mul
	add
	lodI	8
	add
	retI
; locals(n): x = n * 2, y = n + 1, return x + y + z, z never set
p	locals
	ent	12
	lodI	0
	ldcI	2
	mul
	strI	-4
	purI
	lodI	0
	incI	1
	strI	-8
	purI
	lodI	-4
	lodI	-8
	add
	lodI	-12
	add
	retI
; fact(n) = n <= 1 ? 1 : n * fact(n - 1)
p	fact
	ent	0
	lodI	0
	ldcI	1
	leqI
	fjp	@1
	ldcI	1
	retI
l	@1
	lodI	0
	mst
	lodI	0
	decI	1
	cupI	fact
	mul
	retI
; a static function reached through its address
l	twice
	ent	0
	lodI	0
	ldcI	2
	mul
	retI
; a void function that leaves its argument in g_value
p	set_g
	ent	0
	lodI	0
	sroI	g_value
	purI
	retV
; a char parameter sits in a four-byte slot, low byte first
p	low_char
	ent	0
	lodC	0
	retC
p	main
	ent	0
	mst
	mst
	ldcI	3
	ldcI	2
	ldcI	1
	cupI	f
	lao	&0
	cspI	printf
	purI
; f(f(1, 2, 3), 4, 5): a call inside an argument list has its own mark
	mst
	mst
	ldcI	5
	ldcI	4
	mst
	ldcI	3
	ldcI	2
	ldcI	1
	cupI	f
	cupI	f
	lao	&0
	cspI	printf
	purI
	mst
	mst
	ldcI	10
	cupI	locals
	lao	&0
	cspI	printf
	purI
	mst
	mst
	ldcI	10
	cupI	fact
	lao	&0
	cspI	printf
	purI
	mst
	mst
	ldcI	21
	ldca	twice
	cuiI
	lao	&0
	cspI	printf
	purI
	mst
	ldcI	77
	cupV	set_g
	mst
	ldoI	g_value
	lao	&0
	cspI	printf
	purI
	mst
	mst
	ldcI	-255
	cupC	low_char
	ordC
	lao	&0
	cspI	printf
	purI
	ldcI	0
	retI
