// The library that precompiles the program's common Qt headers for the others to reuse.
