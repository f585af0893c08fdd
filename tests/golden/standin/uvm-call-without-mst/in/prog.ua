; the start sequence's mark is taken by the call of main
p	main
	ent	0
	cupI	main
