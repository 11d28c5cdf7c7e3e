// Keeps the model library valid while its sub-folders are still empty.
