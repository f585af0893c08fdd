; one past the last byte of memory
p	main
	ent	0
	ldcA	1245184
	ldcI	1
	stoI
	retI
