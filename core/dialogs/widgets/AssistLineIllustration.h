#pragma once
// The illustration beside the extension-line fields of the dimension-style
// sheet: a linear dimension over a part, with the distances ① to ③ marked
// and the two extension lines ④ and ⑤ named, drawn at any size.

#include <QWidget>

class AssistLineIllustration : public QWidget {
    Q_OBJECT
public:
    explicit AssistLineIllustration(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
