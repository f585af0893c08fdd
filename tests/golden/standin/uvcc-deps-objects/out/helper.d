helper.o: helper.u
