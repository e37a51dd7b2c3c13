/*
 * Lays a data list out to fit the page, and rebuilds one from a stored shape through the same
 * layout step, so that the rebuilt description can be compared with the stored one.
 */
#include "statisticsfigures.h"

#include "mdatalist.h"
#include "mexpquestion.h"

void buildDataListForPage(MDataList& list)
{
    list.fontSize = 10;
    list.buildToWidth(2.75);
    // 3600 is the 2.5 in limit at 1440 units to the inch.
    if (list.size().height > 3600) {
        list.deleteAllChildren();
        list.buildToWidth(MExpQuestion::pageFigureInches(7.0));
    }
}

std::unique_ptr<MDataList> dataListForPage(const MShape& stored, MChartReading* data)
{
    if (!MDataList::read(stored, data))
        return nullptr;
    auto list = std::make_unique<MDataList>(&data->values);
    list->categoryLabels = data->labels;
    list->title = data->title;
    list->horizontalAxisName = data->horizontalAxisName;
    list->verticalAxisName = data->verticalAxisName;
    buildDataListForPage(*list);
    if (!(list->description() == stored.description()))
        return nullptr;
    return list;
}
