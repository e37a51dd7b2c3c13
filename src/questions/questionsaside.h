#pragma once

#include "coblist.h"

// Moves a set's questions aside for as long as it lives and puts them back in front of whatever
// the list holds then, also when an exception leaves the scope.
class QuestionsAside
{
public:
    explicit QuestionsAside(CObList& list) : m_list(list)
    {
        m_aside.addTailAll(m_list);
        m_list.removeAll();
    }
    ~QuestionsAside()
    {
        m_list.addHeadAll(m_aside);
        m_aside.removeAll();
    }
    QuestionsAside(const QuestionsAside&) = delete;
    QuestionsAside& operator=(const QuestionsAside&) = delete;

private:
    CObList& m_list;
    CObList m_aside;
};
