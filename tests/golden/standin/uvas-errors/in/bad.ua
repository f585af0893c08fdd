; one fault a line
	foo
	ldcS	1
	add	3
	ldcI
	ldcI	x1
	ldcI	4294967296
	lda	40000
	lao	&1+
	ujp	7
	cspI	nosuch
	cupI	a23456789012345678901234567890123
l	@5
l	@5
p	twice
l	twice
dV	0
dC	'abc
dI	1,,2
x	y
e	9lives
	halt
	ujp	@99999
	fjp	@6
