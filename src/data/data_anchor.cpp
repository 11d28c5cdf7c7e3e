/** @file The model library's own source: the sub-folders add the entities, activities and game to it. */
