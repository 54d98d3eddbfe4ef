float caf√© = 1.0; // CR inside a UTF-8 sequence
