; ent 134-136, ldcI 137-141, ldcI 142-146, mod 147
p	main
	ent	0
	ldcI	-7
	ldcI	0
	mod
	retI
