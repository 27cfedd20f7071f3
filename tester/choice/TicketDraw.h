#pragma once

#include <QString>

class Random;

// The ticket of a set put to the examinee: the position, from 0, of one of the set's
// ticketCount tickets in the order they are listed, each equally likely; -1 when the set
// has none.
int DrawTicket(int ticketCount, Random& random);

// The ticket's name in the protocol: the set's name, ". Билет № " and the ticket's number.
QString TicketName(const QString& setName, int ticketCode);
