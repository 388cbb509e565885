#include "media/selection_list.h"

#include <gtest/gtest.h>

// The lookup answers as the plain search does, for every name of every list.
TEST(SelectionList, LookupAnswersAsTheSearchThroughTheList)
{
    const QString lists[] = {
        "",
        "a.jpg,c.jpg,",
        "c.jpg,a.jpg,b.jpg,",
        // The text after the last comma is not selected.
        "a.jpg,c.jpg",
        // A name ending an entry is selected too.
        "xa.jpg,",
        // Names with commas of their own, and empty entries.
        "one,two.jpg,,three.jpg,",
        "A.JPG,a.jpg,",
        "été.jpg,photo 1.jpg,",
    };
    const QString names[] = { "", "a.jpg", "A.JPG", "b.jpg", "c.jpg", "xa.jpg", "x", "jpg", ".jpg", "two.jpg",
        "one,two.jpg", "one,two", "two.jpg,three.jpg", "three", "été.jpg", "té.jpg", "photo 1.jpg",
        "photo 1.jp", "a.jpg,c.jpg" };
    for (const QString& list : lists) {
        const SelectionList::Lookup lookup(list);
        for (const QString& name : names)
            EXPECT_EQ(lookup.IsSelected(name), SelectionList::IsSelected(list, name))
                << "list \"" << list.toStdString() << "\" name \"" << name.toStdString() << '"';
    }
}
