; endless recursion: each level's mark takes 16 bytes until the stack is full
p	main
	ent	0
	mst
	cupI	main
	retI
