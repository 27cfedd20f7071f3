/*
 * Draws a ticket position, or gives -1 without drawing when the set is empty, and names the
 * ticket.
 */
#include "TicketDraw.h"

#include "Random.h"

int DrawTicket(int ticketCount, Random& random)
{
    return ticketCount > 0 ? random.rnd(ticketCount) : -1;
}

QString TicketName(const QString& setName, int ticketCode)
{
    return setName + QStringLiteral(". Билет № ") + QString::number(ticketCode);
}
