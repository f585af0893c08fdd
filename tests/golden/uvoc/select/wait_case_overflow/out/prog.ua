; data section
