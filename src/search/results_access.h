#pragma once
// What a screen reader finds in the search results box: a list of its
// lines, each read by its text. Qt would offer the box as a table with a
// header row and a header column, which the box never shows.

class ResultsBox;

// Makes every ResultsBox a list for screen readers; later calls do nothing.
void AnnounceResultsAsList();
