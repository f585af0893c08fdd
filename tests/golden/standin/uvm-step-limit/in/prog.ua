; steps: the start call, ent, then 998 jumps; the 1001st is refused
p	main
	ent	0
l	@1
	ujp	@1
