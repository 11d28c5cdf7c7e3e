/** @file Keeps the model test executable non-empty before its sub-folders add tests. */
