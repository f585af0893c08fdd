main.o: main.u defs.u
