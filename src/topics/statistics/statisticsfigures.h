#pragma once

// Figures the statistics topics share, built for the page the document publishes.

#include <memory>

class MDataList;
class MShape;
struct MChartReading;

// The data list as the questions show one: 10 pt, in as many columns as stay within 2.75 in, or,
// where that leaves it taller than 2.5 in, within the width a figure may take on the page.
void buildDataListForPage(MDataList& list);

// The data list a stored copy of one shows (values, labels, title and axis names read back from
// its description into data, which the list points to) built for the page; null where the
// description does not read back to the list stored.
std::unique_ptr<MDataList> dataListForPage(const MShape& stored, MChartReading* data);
